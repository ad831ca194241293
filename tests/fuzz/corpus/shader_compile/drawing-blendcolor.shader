Shader "Draw/Blend" {
Properties {
_MainTex ("Base (RGB)", 2D)  = "white" {}

_BlendColor ("BlendColor", Color) = (1,1,1,1)
_BlendAlpha ("BlendAlpha", Range(0,1)) = 1
}
SubShader {
Tags {"Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent"}
Pass {
Lighting Off ZWrite Off Cull Off
AlphaTest Greater 0.5
Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha

BindChannels {
Bind "vertex", vertex
Bind "texcoord", texcoord
Bind "color", color
}
SetTexture [_MainTex] {
ConstantColor [_BlendColor]
combine constant * texture alpha
}
SetTexture [_MainTex] {
ConstantColor (1,1,1,[_BlendAlpha])
combine previous lerp(constant) texture
}
SetTexture [_MainTex] {
combine previous * primary
}

}
}
}
